# The sample form: every kind of control, and a hosted control from its own library.
begin Form Sample
  Caption = "Sample"
  BorderStyle = 0
  BackColor = 0x00404040
  Width = 9000
  Height = 6000
  begin Label lblTitle
    Caption = "定义：自由落体"
    AutoSize = True
    BackStyle = 1
    BackColor = 0x00008000
    ForeColor = 0x00FFFFFF
    Left = 300
    Top = 150
    group Font
      Name = "宋体"
      Size = 12
      Bold = True
      Charset = 134
    end
  end
  begin PictureBox Picture1
    Left = 300
    Top = 900
    Width = 3000
    Height = 1500
    BackColor = 0x00C0E0FF
    TabIndex = 3
    begin Label labInner
      Caption = "S1"
      BackStyle = 0
      ForeColor = 0x00FF0000
      Left = 150
      Top = 150
      Width = 600
      Height = 300
    end
    begin Line linInner
      X1 = 105
      Y1 = 1200
      X2 = 2505
      Y2 = 1200
      BorderColor = 0x000000FF
      BorderWidth = 3
    end
  end
  begin Image imgBall
    Picture = file "ball.bmp"
    Left = 3600
    Top = 900
  end
  begin Image imgStrip(1)
    Picture = file "strip.bmp"
    Stretch = True
    Left = 3600
    Top = 1500
    Width = 1200
    Height = 300
  end
  begin Line Line1
    X1 = 300
    Y1 = 2700
    X2 = 4500
    Y2 = 2700
    BorderColor = 0x00FFFFFF
  end
  begin Line Line2
    X1 = 300
    Y1 = 2850
    X2 = 4500
    Y2 = 2850
    BorderColor = 0x0000FFFF
    BorderStyle = 3
  end
  begin Timer Timer1
    Interval = 500
  end
  begin CheckBox chkOn
    Caption = "&Running"
    Value = 1
    BackColor = 0x00404040
    ForeColor = 0x00FFFFFF
    Left = 300
    Top = 3150
    Width = 1800
    Height = 300
    TabIndex = 1
  end
  begin CommandButton cmdGo
    Caption = "&Go"
    Left = 300
    Top = 3600
    Width = 1500
    Height = 450
    TabIndex = 0
  end
  begin TextBox txtNote
    Text = "line one\r\nline two"
    MultiLine = True
    ScrollBars = 2
    Left = 2100
    Top = 3600
    Width = 2400
    Height = 900
    TabIndex = 2
  end
  begin Object Gauge1
    Class = {3E5B2C40-7A1D-4E8F-9B21-6C0D00000004}
    Default = {3E5B2C40-7A1D-4E8F-9B21-6C0D00000002}
    Events = {3E5B2C40-7A1D-4E8F-9B21-6C0D00000003}
    Left = 5000
    Top = 900
    Width = 1500
    Height = 600
    TabIndex = 4
    ToolTipText = "gauge"
    group Stored
      _extentx = i4 2646
      _extenty = i4 1058
      value = i4 30
      caption = str "主"
    end
  end
end
